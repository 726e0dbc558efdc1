# CLI11 for the Windows cross-build (see HostHeaders.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
tamsuvi_host_headers(CLI11::CLI11 CLI)
