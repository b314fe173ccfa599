# Run as a script after the browser build links (cmake -DSOURCE=web -DBUILD=build/web -P): the
# page with the sizes its loading bar counts against, the service worker named after the build,
# the manifest and icons, and a gzip and a brotli copy of each file for a server to send as they
# stand.
foreach(part wasm data)
  file(SIZE ${BUILD}/gambit-run.${part} size)
  string(TOUPPER ${part} upper)
  set(GAMBIT_${upper}_BYTES ${size})
endforeach()

set(contents "")
foreach(file ${BUILD}/gambit-run.js ${BUILD}/gambit-run.wasm ${BUILD}/gambit-run.data
             ${SOURCE}/index.html ${SOURCE}/service-worker.js ${SOURCE}/manifest.webmanifest
             ${SOURCE}/icon-192.png ${SOURCE}/icon-512.png)
  file(SHA256 ${file} hash)
  string(APPEND contents ${hash})
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 GAMBIT_BUILD_VERSION)

configure_file(${SOURCE}/index.html ${BUILD}/index.html @ONLY)
configure_file(${SOURCE}/service-worker.js ${BUILD}/service-worker.js @ONLY)
foreach(file manifest.webmanifest icon-192.png icon-512.png)
  configure_file(${SOURCE}/${file} ${BUILD}/${file} COPYONLY)
endforeach()

# Brotli takes about a fifth more off the program than gzip, for the browsers that take it.
find_program(BROTLI brotli REQUIRED)
foreach(file index.html service-worker.js manifest.webmanifest gambit-run.js gambit-run.wasm
             gambit-run.data)
  execute_process(COMMAND gzip -9 -n -k -f ${BUILD}/${file} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${BROTLI} -q 11 -k -f ${BUILD}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(TOUCH ${BUILD}/page.stamp)
