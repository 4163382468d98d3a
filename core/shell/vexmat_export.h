#pragma once
// Marks an entry point of libvexmat.so. Only names the linker script lists as exports ("DBSync",
// "LibExit" and the screen exports "Ex_F_…"/"ex_F_…") leave the library; everything else stays
// inside it.
#define VEXMAT_EXPORT extern "C" __attribute__((visibility("default")))
