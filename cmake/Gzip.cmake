# cmake -DINPUT=file -DOUTPUT=file.gz -P Gzip.cmake
# gzip -9n: no name and no time stamp in the header, so the same input always gives the same
# bytes (Debian wants manual pages and changelogs compressed like this).
find_program(GZIP_PROGRAM gzip REQUIRED)
execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${INPUT}
                OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "gzip ${INPUT} failed: ${result}")
endif()
