/* The carried programs, byte for byte: resource 201 is QR70, 206 is Orvik; each with its size. */
	.section .rodata.patchfiles,"a"
	.balign 16
	.globl qr_patch_file_201
qr_patch_file_201:
	.incbin QR_PATCH_FILE_201
qr_patch_file_201_end:
	.balign 16
	.globl qr_patch_file_206
qr_patch_file_206:
	.incbin QR_PATCH_FILE_206
qr_patch_file_206_end:
	.balign 8
	.globl qr_patch_file_201_size
qr_patch_file_201_size:
	.quad qr_patch_file_201_end - qr_patch_file_201
	.globl qr_patch_file_206_size
qr_patch_file_206_size:
	.quad qr_patch_file_206_end - qr_patch_file_206
	.section .note.GNU-stack,"",%progbits
