# Header-only libraries are the same for every target, so the cross-build uses the build
# machine's copies. Not through their own package files: those put all of /usr/include on the
# include path, and with it the Linux C library's headers. Instead one folder of links holds
# just the library's headers.
function(tamsuvi_host_headers target folder)
    if(TARGET ${target})
        return()
    endif()
    set(root ${CMAKE_BINARY_DIR}/host-headers)
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()
