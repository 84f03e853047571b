// Loader helpers SDL's browser audio calls that nothing in the C++ names, pulled into the build by
// the one function below (called once from the frame loop).
mergeInto(LibraryManager.library, {
  tovisna_keep_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  tovisna_keep_helpers: function () {},

  // SDL sizes the canvas at its page size times this ratio, and the game rasterises its art at the
  // canvas's pixel size. Beyond the pixels of the game's own 1080x1920 screen a denser canvas only
  // costs raster time, uploads and memory (a 3.5x phone would draw 1440x3040), so the ratio stops
  // where the letterboxed picture reaches those pixels; it never goes below the page's own pixels.
  emscripten_get_device_pixel_ratio__proxy: "sync",
  emscripten_get_device_pixel_ratio__sig: "d",
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    var canvas = Module["canvas"];
    if (!canvas || !canvas.clientWidth || !canvas.clientHeight) return ratio;
    var picture = Math.min(canvas.clientWidth / 1080, canvas.clientHeight / 1920);
    return Math.max(1.0, Math.min(ratio, 1.0 / picture));
  },
});
