# The C libraries for the browser build, built for WebAssembly from Debian's sources by
# scripts/web-libs.sh. WF_WEB_LIBS lists their install folders; each becomes the target the
# native build gets from pkg-config, so the rest of the build is the same.
foreach(folder ${WF_WEB_LIBS})
  if(EXISTS ${folder}/include/freetype2)
    set(wf_freetype ${folder})
  elseif(EXISTS ${folder}/include/jpeglib.h)
    set(wf_jpeg ${folder})
  endif()
endforeach()
if(NOT wf_freetype OR NOT wf_jpeg)
  message(FATAL_ERROR "WF_WEB_LIBS must name the FreeType and libjpeg folders that "
                      "scripts/web-libs.sh prints")
endif()

add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_include_directories(PkgConfig::FREETYPE INTERFACE ${wf_freetype}/include/freetype2)
target_link_libraries(PkgConfig::FREETYPE INTERFACE ${wf_freetype}/lib/libfreetype.a)

add_library(JPEG::JPEG INTERFACE IMPORTED)
target_include_directories(JPEG::JPEG INTERFACE ${wf_jpeg}/include)
target_link_libraries(JPEG::JPEG INTERFACE ${wf_jpeg}/lib/libjpeg.a)

add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)

# C++ exceptions are thrown and caught by the game (pictures, assertions): WebAssembly's own
# exception handling, which costs nothing until a throw (Emscripten's JavaScript exceptions
# route every call with cleanup through JavaScript, many times slower).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# memcpy and memset as WebAssembly's bulk memory instructions: without them a copy of 512 bytes
# or more (every row of a picture copy) leaves WebAssembly for JavaScript's copyWithin, which
# took more time than the rest of a pointer move's step.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
