# Writes the SHA-256 digests of the carried programs, in hexadecimal, one after the other, for
# the patch program to check its payloads against. Usage: cmake -DFIRST=... -DSECOND=... -DOUT=... -P
file(SHA256 "${FIRST}" first)
file(SHA256 "${SECOND}" second)
file(WRITE "${OUT}.new" "${first}${second}")
file(RENAME "${OUT}.new" "${OUT}")
