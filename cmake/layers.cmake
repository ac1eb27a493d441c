# One static library per folder, which sees only its own headers and those of the folders it
# uses: an #include that points the wrong way finds no file and the build fails. The folders
# and what each may use are the table of scripts/check-layers.py, which `make layers` compares
# with the pixmerle_layer() calls of the CMakeLists files.
#
# Headers keep their full names ("capture/frame_geometry.h"): each library's include root is a
# folder of the build holding links to its own headers only (not those of a win32/ subfolder,
# which is a library of its own), e.g. build/win64/include/pix_capture/capture/*.h.

# pix_ + the folder with '/' as '_': capture → pix_capture, platform/win32 → pix_platform_win32.
function(pixmerle_layer_target out folder)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} pix_${name} PARENT_SCOPE)
endfunction()

# pixmerle_layer(<folder> [USES <folder>...]): the library of <folder> (sources added by the
# folder's CMakeLists), its include root and the libraries of the folders it may include.
function(pixmerle_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  pixmerle_layer_target(target "${folder}")
  add_library(${target} STATIC)
  pixmerle_batched(${target})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  # A stale link would keep a removed or moved header reachable.
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS headers)
    string(LENGTH "${folder}/" prefix)
    string(SUBSTRING "${header}" ${prefix} -1 inside)
    if(NOT folder MATCHES "win32$" AND inside MATCHES "(^|/)win32/")
      continue()
    endif()
    get_filename_component(dir ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  foreach(used IN LISTS arg_USES)
    pixmerle_layer_target(dependency "${used}")
    target_link_libraries(${target} PUBLIC ${dependency})
  endforeach()
endfunction()
