# Outside libraries, all from Debian 12's packages (tools/setup/packages.txt).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Music is decoded as it plays, by the MP3 decoder that SDL2_mixer itself uses on Debian.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
find_package(Freetype REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
# Debian ships cpp-httplib with a pkg-config file only; the alias keeps the usual target name.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)
