/* The carried programs, byte for byte: resource 201 is QR70, 206 is Orvik. The section is not
   loaded: the program reads it from its own file, so that a cut file shows as a missing
   resource instead of a fault. Its layout: the two sizes (64-bit), the two programs' SHA-256
   digests in hexadecimal (64 characters each), then the programs. */
	.section .qr_patch_files,"",%progbits
	.quad qr_patch_file_201_end - qr_patch_file_201
	.quad qr_patch_file_206_end - qr_patch_file_206
	.incbin QR_PATCH_DIGESTS
qr_patch_file_201:
	.incbin QR_PATCH_FILE_201
qr_patch_file_201_end:
qr_patch_file_206:
	.incbin QR_PATCH_FILE_206
qr_patch_file_206_end:
	.section .note.GNU-stack,"",%progbits
