#pragma once
// The life of libvexalc.so inside the host: its main block at load and LibExit before unload.
// It shares the second generation's shell (core_xe/shell: Global_Library, DBSyncXE, SetEmpresa,
// how screens are shown).

// Creates the library's singletons, owned by its application object (Global_Library), and sets
// the short date format "dd/mm/yyyy". Runs once, when the library is loaded.
void InicializaBiblioteca();

// LibExit: frees every form still open (with the forms it owns), then the singletons in creation
// order, clearing each reference first (the connection closes with Global_Library).
void FinalizaBiblioteca();
