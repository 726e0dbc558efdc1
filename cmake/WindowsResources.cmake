# Windows resource scripts, compiled with the cross tool chain's windres into an object that a
# target takes as a source: tamsuvi_windows_resource(<object> <script> [DEPENDS files...]).
# (A custom command rather than CMake's RC language, which would have to be enabled in the
# top directory of every build.)
function(tamsuvi_windows_resource object script)
    cmake_parse_arguments(PARSE_ARGV 2 resource "" "" "DEPENDS;INCLUDE")
    get_filename_component(name ${script} NAME_WE)
    get_filename_component(folder ${script} DIRECTORY)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.res.obj)
    set(includes --include-dir=${folder})
    foreach(directory ${resource_INCLUDE})
        list(APPEND includes --include-dir=${directory})
    endforeach()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_RC_COMPILER} ${includes} -c 65001 -O coff -i ${script} -o ${output}
        DEPENDS ${script} ${resource_DEPENDS}
        COMMENT "Compiling the Windows resources ${name}"
        VERBATIM)
    set_source_files_properties(${output} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    set(${object} ${output} PARENT_SCOPE)
endfunction()
