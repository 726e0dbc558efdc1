# The window layer on the Win32 API, for the Windows cross-build (TAMSUVI_UI_BACKEND=win32):
# the common code (ui_common_sources, from ../CMakeLists.txt) and the backend in this folder.
include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)

add_library(ui STATIC ${ui_common_sources}
    win32/Win32Accessible.cpp win32/Win32Application.cpp win32/Win32Controls.cpp win32/Win32Forms.cpp
    win32/Win32Hint.cpp win32/Win32Menus.cpp win32/Win32Shadow.cpp win32/Win32Support.cpp
    win32/Win32System.cpp)
target_include_directories(ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ui PUBLIC rtl
    PRIVATE user32 gdi32 msimg32 comctl32 shell32 oleacc oleaut32 uuid)
# The system's names for cursors, icons and the like in their UTF-16 form.
target_compile_definitions(ui PRIVATE UNICODE _UNICODE)
# <windows.h> without its rarely used parts and without the min and max macros, for the layer
# and for every program and test that includes its backend's headers.
target_compile_definitions(ui PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)
tamsuvi_warnings(ui)

# Every program with windows carries the manifest: common controls 6, UTF-8 as its code page
# (the texts are UTF-8), and per-monitor DPI awareness: the layer scales the windows itself.
# Its assembly version is the project's.
configure_file(win32/Tamsuvi.manifest.in win32/Tamsuvi.manifest @ONLY)
tamsuvi_windows_resource(manifest ${CMAKE_CURRENT_SOURCE_DIR}/win32/Manifest.rc
                         INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/win32
                         DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/win32/Tamsuvi.manifest)
add_custom_target(ui_manifest DEPENDS ${manifest})
add_dependencies(ui ui_manifest)
target_sources(ui INTERFACE ${manifest})
