# nlohmann-json for the Windows cross-build (see HostHeaders.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
tamsuvi_host_headers(nlohmann_json::nlohmann_json nlohmann)
