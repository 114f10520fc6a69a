# Runs guide_pictures, which saves BMPs into OUTPUT_DIR, and turns them into
# PNGs there when ImageMagick's convert was found (CONVERT set). Without it
# the BMPs alone are the result.
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(COMMAND ${PROGRAM} ${OUTPUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "guide_pictures failed: ${result}")
endif()
if(CONVERT)
  file(GLOB pictures ${OUTPUT_DIR}/*.bmp)
  foreach(bmp ${pictures})
    string(REGEX REPLACE "\\.bmp$" ".png" png ${bmp})
    execute_process(COMMAND ${CONVERT} ${bmp} -strip ${png} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "convert could not turn ${bmp} into a PNG")
    endif()
  endforeach()
endif()
