// Loader helpers SDL's browser audio calls that nothing in the C++ names, pulled into the build by
// the one function below (called once from the frame loop).
mergeInto(LibraryManager.library, {
  tovisna_keep_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  tovisna_keep_helpers: function () {},
});
