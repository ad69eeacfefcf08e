# Writes the page's index.html (OUT) from its source (IN) with the program's size in bytes (the
# file WASM) in place of @WASM_BYTES@, for the loading progress.
file(SIZE ${WASM} bytes)
file(READ ${IN} html)
string(REPLACE "@WASM_BYTES@" "${bytes}" html "${html}")
file(WRITE ${OUT} "${html}")
