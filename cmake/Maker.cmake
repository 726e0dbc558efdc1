# The maker's settings: the about window's fixed texts, the Windows version information of
# both programs, the packages' contact and home page, and the software centre's listing. They
# are values of the build, not settings of the program: a distributor sets their own with
# -DTAMSUVI_MAKER_EMAIL=... and so on.
include_guard(GLOBAL)
set(TAMSUVI_MAKER_EMAIL "info@tamsuvi.ee" CACHE STRING "Maker's contact e-mail address")
set(TAMSUVI_MAKER_HOMEPAGE "https://tamsuvi.ee" CACHE STRING
    "Maker's home page: scheme and host, no trailing slash")
set(TAMSUVI_AUTHOR_NAME "Mari Maasikas" CACHE STRING "Author's name")
set(TAMSUVI_AUTHOR_PHONE "+372 5555 5555" CACHE STRING "Author's telephone number")
set(TAMSUVI_COPYRIGHT "© 2026 The Tamsuvi developers" CACHE STRING "Copyright line")
set(TAMSUVI_LICENCE_TYPE "MIT" CACHE STRING "Licence type shown in the about window")
