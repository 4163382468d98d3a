#pragma once
// Marks an entry point of libvexord.so or libvexalc.so. Only the names each library's linker
// script lists ("DBSyncXE", "SetEmpresa", "LibExit" and its screen export) leave the library.
#define VEXXE_EXPORT extern "C" __attribute__((visibility("default")))
