# Checks which room of src/ may include which: a room includes only itself and the rooms below it,
# and plain C++ files (outside ui/ and platform/) include no window or Qt header. Outside the platform
# units, every <header> is one of the C++ standard library's, Qt's (in windows) or a library's that the
# build brings: no system header (unistd.h, windows.h, sys/...) nor a compiler's own (cxxabi.h), so
# that the same sources build for Linux and Windows.
# Run as: cmake -DSRC=<source>/src -P CheckRooms.cmake
cmake_minimum_required(VERSION 3.22)
set(allowed_app app)
set(allowed_data app data)
set(allowed_generate app data generate)
set(allowed_print app data print)
set(allowed_backup app data backup)
set(allowed_draw app data print draw)
set(allowed_distribution app data print draw distribution)
set(allowed_hub app data generate print backup draw distribution hub)
set(rooms app data generate print backup draw distribution hub)

# The platform units: the only files that talk to the system or the compiler directly.
set(platform_units data/DiskSync.cpp data/NativeFile.cpp)
set(platform_folders "/platform/")
# Headers of the libraries the build links, and the files that may include them.
set(library_headers "qrencode.h")
set(library_users draw/QrCode.cpp)
set(standard_headers
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
    climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem format
    forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
    limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
    ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
    stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version)

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" room ${file})
  if(NOT room IN_LIST rooms)
    string(APPEND faults "${file}: in no known room\n")
    continue()
  endif()
  set(plain TRUE)
  if(file MATCHES "/(ui|platform)/" OR file MATCHES "^hub/main\\.cpp$")
    set(plain FALSE)
  endif()
  set(platform FALSE)
  if(file IN_LIST platform_units OR file MATCHES "${platform_folders}")
    set(platform TRUE)
  endif()
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT platform AND line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
      set(header ${CMAKE_MATCH_1})
      if(NOT header IN_LIST standard_headers AND NOT (NOT plain AND header MATCHES "^Q")
         AND NOT (header IN_LIST library_headers AND file IN_LIST library_users))
        string(APPEND faults "${file}: includes <${header}>, a system or compiler header outside the platform units\n")
      endif()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/([^\"]*)\"")
      set(target_room ${CMAKE_MATCH_1})
      set(rest ${CMAKE_MATCH_2})
      if(NOT target_room IN_LIST allowed_${room})
        string(APPEND faults "${file}: includes ${target_room}/${rest}, a room above ${room}\n")
      elseif(plain AND rest MATCHES "^(ui|platform)/")
        string(APPEND faults "${file}: plain C++ includes ${target_room}/${rest}\n")
      endif()
    elseif(plain AND line MATCHES "#[ \t]*include[ \t]*<Q")
      string(APPEND faults "${file}: plain C++ includes a Qt header (${line})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across rooms:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "Rooms: ${count} files include only their own room and the rooms below it, and system headers only in the platform units")
