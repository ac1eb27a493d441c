# Compiling in batches: most of a file's compile is the headers it shares with its neighbours
# (<windows.h>, GoogleTest), which a batch parses once; that more than halves every build.
# CMake's unity build does the same, but its batches include their files by absolute paths,
# which differ from clone to clone, so ccache could only take them after preprocessing each
# again. These batches include their files by paths relative to the batch, alike in every clone.
#
# A batch is one translation unit: the files of one target share one anonymous namespace per
# batch, so a helper there needs a name that no other file of the target uses.
option(PIXMERLE_BATCHES "Compile each library's files in batches" ON)
set(PIXMERLE_BATCH_SIZE 8)

# pixmerle_batched(<target>): the target's C++ files compile in batches, made once every
# folder has added its files (pixmerle_make_batches at the end of the top CMakeLists.txt).
function(pixmerle_batched target)
  set_property(GLOBAL APPEND PROPERTY PIXMERLE_BATCHED ${target})
endfunction()

function(pixmerle_make_batches)
  if(NOT PIXMERLE_BATCHES)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY PIXMERLE_BATCHED)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(dir ${binary_dir}/${target}_batches)
    set(files "")
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.cpp$")
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        list(APPEND files ${path})
      endif()
    endforeach()
    list(LENGTH files count)
    set(index 0)
    set(batch 0)
    while(index LESS count)
      set(text "")
      foreach(unused RANGE 1 ${PIXMERLE_BATCH_SIZE})
        if(index LESS count)
          list(GET files ${index} path)
          file(RELATIVE_PATH relative ${dir} ${path})
          string(APPEND text "#include \"${relative}\"\n")
          math(EXPR index "${index} + 1")
        endif()
      endforeach()
      # Rewritten only when its text changes, so an unchanged batch is not compiled again.
      file(CONFIGURE OUTPUT ${dir}/batch_${batch}.cpp CONTENT "${text}" @ONLY)
      target_sources(${target} PRIVATE ${dir}/batch_${batch}.cpp)
      math(EXPR batch "${batch} + 1")
    endwhile()
    if(files)
      set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
  endforeach()
endfunction()
