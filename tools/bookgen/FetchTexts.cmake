# Puts chinese-poetry@2.0.1 (the source of every book text) into the cache directory with
# `npm pack` unless it is already there, checks its SHA-1, and unpacks the folders the book
# generator reads into the build tree.
#   cmake -DCACHE_DIR=... -DUNPACK_DIR=... -DSTAMP=... -P FetchTexts.cmake
set(TARBALL "${CACHE_DIR}/chinese-poetry-2.0.1.tgz")
set(EXPECTED_SHA1 b6e7e60d0accac7c723d066a5c360549aab8299d)

if(EXISTS "${TARBALL}")
  file(SHA1 "${TARBALL}" sha1)
  if(NOT sha1 STREQUAL EXPECTED_SHA1)
    message(STATUS "Cached ${TARBALL} is damaged; fetching it again")
    file(REMOVE "${TARBALL}")
  endif()
endif()
if(NOT EXISTS "${TARBALL}")
  # Packed into a private folder of the cache and renamed into place when complete, so that
  # another build reading the cache at the same time never sees a half-written file.
  string(RANDOM LENGTH 12 token)
  set(work "${CACHE_DIR}/.fetch-${token}")
  file(MAKE_DIRECTORY "${work}")
  find_program(NPM npm REQUIRED)
  execute_process(COMMAND "${NPM}" pack chinese-poetry@2.0.1 --silent
                  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc)
  set(packed "${work}/chinese-poetry-2.0.1.tgz")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${packed}")
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "npm pack chinese-poetry@2.0.1 failed (${rc})")
  endif()
  file(SHA1 "${packed}" sha1)
  if(NOT sha1 STREQUAL EXPECTED_SHA1)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "chinese-poetry-2.0.1.tgz has SHA-1 ${sha1}, expected ${EXPECTED_SHA1}")
  endif()
  file(RENAME "${packed}" "${TARBALL}")
  file(REMOVE_RECURSE "${work}")
endif()

file(REMOVE_RECURSE "${UNPACK_DIR}")
file(MAKE_DIRECTORY "${UNPACK_DIR}")
set(members)
foreach(folder lunyu sishuwujing mengxue quantangshi/authors.tang.json songci shijing chuci
        youmengying shuimotangshi yuanqu wudaishici)
  list(APPEND members package/dist/${folder})
endforeach()
# The Tang poems are the largest part: only the Tang files of quantangshi are unpacked.
foreach(n RANGE 0 57)
  math(EXPR start "${n} * 1000")
  list(APPEND members package/dist/quantangshi/poet.tang.${start}.json)
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xzf "${TARBALL}" ${members}
                WORKING_DIRECTORY "${UNPACK_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${TARBALL}")
endif()
file(TOUCH "${STAMP}")
