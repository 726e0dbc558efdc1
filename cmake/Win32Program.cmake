# The desktop program's Windows resources (app.cmake includes this for the Win32 window
# layer): the pictures, which the window tests need as well, go with the library `app`; the
# version information and the icon with tamsuvi.exe.
include(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.cmake)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)

# Each picture is a bitmap resource named after its file: the 32-bit BMP with alpha that
# resources/make-pictures.py draws beside the PNG, which TBitmap::LoadFromResourceName reads
# through LoadImage, with no decoder.
set(lines "// The program's pictures, generated from cmake/Win32Program.cmake.\n")
foreach(picture ${TAMSUVI_PICTURES})
    get_filename_component(name ${picture} NAME_WE)
    set(bitmap ${PROJECT_SOURCE_DIR}/resources/windows/${name}.bmp)
    string(APPEND lines "${name} BITMAP \"${bitmap}\"\n")
    list(APPEND picture_files ${bitmap})
endforeach()
file(CONFIGURE OUTPUT ${generated}/Pictures.rc CONTENT "${lines}")
tamsuvi_windows_resource(pictures ${generated}/Pictures.rc DEPENDS ${picture_files})
add_custom_target(app_pictures DEPENDS ${pictures})
add_dependencies(app app_pictures)
target_sources(app INTERFACE ${pictures})

# The icon file at the sizes Windows asks for: 16 and 32 for menus and the title bar, 48 for
# Explorer's icon view, and 256 for its large views, kept as PNG as Windows Vista and later
# read it (icotool from icoutils).
find_program(ICOTOOL icotool REQUIRED)
set(icon_pictures ${PROJECT_SOURCE_DIR}/resources/icons/tamsuvi-16.png
                  ${PROJECT_SOURCE_DIR}/resources/icons/tamsuvi-32.png
                  ${PROJECT_SOURCE_DIR}/resources/tamsuvi.png)
set(large_picture ${PROJECT_SOURCE_DIR}/resources/icons/tamsuvi-256.png)
add_custom_command(OUTPUT ${generated}/tamsuvi.ico
    COMMAND ${ICOTOOL} --create --output=${generated}/tamsuvi.ico ${icon_pictures}
            --raw=${large_picture}
    DEPENDS ${icon_pictures} ${large_picture}
    VERBATIM)

# The icon and the version information.
tamsuvi_version_resource(program tamsuvi.exe LINES "MAINICON ICON \"tamsuvi.ico\""
                         DEPENDS ${generated}/tamsuvi.ico)
target_sources(tamsuvi PRIVATE ${program})
# The start-up bench's build of the program (bench/win32) takes the same resources.
add_custom_target(program_resources DEPENDS ${program})
set(TAMSUVI_PROGRAM_RESOURCES ${program})
# A window program: no console window of its own.
set_target_properties(tamsuvi PROPERTIES WIN32_EXECUTABLE TRUE OUTPUT_NAME tamsuvi)
