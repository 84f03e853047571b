# The browser form (Emscripten): the same layers linked against the libraries that scripts/web.sh
# built from Debian's sources into TOVISNA_WEB_PREFIX, under the target names the desktop build
# finds on the system.
set(TOVISNA_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser build's libraries")
if(NOT EXISTS "${TOVISNA_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "TOVISNA_WEB_PREFIX has no libSDL2.a; build with: bash scripts/web.sh build")
endif()
set(web_lib ${TOVISNA_WEB_PREFIX}/lib)
set(web_include ${TOVISNA_WEB_PREFIX}/include)

# Every object shares memory with the workers, so everything is built with -pthread.
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine -isystem ${CMAKE_SOURCE_DIR}/web/compat
    -include ${CMAKE_SOURCE_DIR}/web/compat/tovisna_web_compat.h)
add_link_options(-pthread -fexceptions)

function(tovisna_web_import name)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(libs)
    foreach(lib IN LISTS ARG_LIBS)
        list(APPEND libs ${web_lib}/${lib})
    endforeach()
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARG_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}")
endfunction()

tovisna_web_import(SQLite::SQLite3 LIBS libsqlite3.a)
tovisna_web_import(PNG::PNG LIBS libpng16.a libz.a)
tovisna_web_import(glm::glm)
tovisna_web_import(nlohmann_json::nlohmann_json)
tovisna_web_import(box2d::box2d LIBS libbox2d.a)
tovisna_web_import(Threads::Threads)
tovisna_web_import(CURL::libcurl)
tovisna_web_import(PkgConfig::SDL2 LIBS libSDL2_image.a libSDL2_ttf.a libSDL2_mixer.a libfreetype.a libSDL2.a
    INCLUDES ${web_include}/SDL2)

# Files of the browser's platform replace their desktop counterparts of the same role.
set(tovisna_skipped_sources
    "/src/platform/http_client\\.cpp$"
    "/src/platform/url_opener\\.cpp$"
    "/src/engine/backend/frame_loop\\.cpp$"
    "/src/platform/share_sheet_folder\\.cpp$")
set(tovisna_asset_dir /assets)

# The game's page: index.html (from web/shell.html) with index.js, its worker, index.wasm and
# index.data, which holds the art, the configuration and the fonts at the paths the game opens.
function(tovisna_web_page target)
    set(fonts)
    foreach(font /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf
            /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
        if(EXISTS ${font})
            list(APPEND fonts "SHELL:--preload-file ${font}@${font}")
        endif()
    endforeach()
    if(NOT fonts)
        foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
            list(APPEND fonts "SHELL:--preload-file ${font}@${font}")
        endforeach()
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html)
    target_link_options(${target} PRIVATE
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
        -sMINIFY_HTML=0
        -sINVOKE_RUN=0
        -sEXIT_RUNTIME=1
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=67108864
        -sMAXIMUM_MEMORY=1073741824
        -sPTHREAD_POOL_SIZE=16
        -sDEFAULT_PTHREAD_STACK_SIZE=1048576
        -sFORCE_FILESYSTEM=1
        "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
        -lidbfs.js
        "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','callMain','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
        # raise: the page asks the game for its state the way the window tests do, with SIGUSR1.
        "-sEXPORTED_FUNCTIONS=['_main','_raise']"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/art@/assets/art"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/scene-art@/assets/scene-art"
        ${fonts})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
        ${CMAKE_SOURCE_DIR}/web/library.js)
    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
endfunction()

# The page's own scripts beside what the linker writes.
function(tovisna_web_files target)
    set(copied)
    foreach(pair page.js:tovisna-page.js isolation.js:tovisna-isolation.js)
        string(REPLACE ":" ";" names ${pair})
        list(GET names 0 from)
        list(GET names 1 to)
        add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${to}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${from} ${CMAKE_BINARY_DIR}/${to}
            DEPENDS ${CMAKE_SOURCE_DIR}/web/${from} VERBATIM)
        list(APPEND copied ${CMAKE_BINARY_DIR}/${to})
    endforeach()
    add_custom_target(${target}_page_files ALL DEPENDS ${copied})
endfunction()
