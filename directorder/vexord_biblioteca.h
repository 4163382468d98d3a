#pragma once
// The life of libvexord.so inside the host: its main block at load and LibExit before unload.

// Creates the library's singletons, owned by its application object (Global_Library), and sets
// the short date format "dd/mm/yyyy". Runs once, when the library is loaded.
void InicializaBiblioteca();

// LibExit: frees every form still open (with the forms it owns), then the singletons in creation
// order, clearing each reference first (the connection closes with Global_Library), so that
// nothing can reach a freed object and nothing of the library runs after unloading.
void FinalizaBiblioteca();
