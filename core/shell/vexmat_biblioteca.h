#pragma once
// The life of the library inside the host: its main block at load, the hand-over of the host's
// session, and the shut-down before unload. The exports DBSync and LibExit call these.
typedef struct pg_conn PGconn;

// Creates the library's singletons, owned by its application object, and sets the short date
// format "dd/mm/yyyy". Runs once, when the library is loaded.
void InicializaBiblioteca();

// DBSync: adopts the host's open session (never closing it), reads and removes the host's
// parameter rows, and sets the language from "LANGUAGE" (1 when missing or not a number).
void SincronizaSessao(PGconn *Handle);

// LibExit: frees every form the library still has, then the singletons in creation order, and
// detaches the exception handler, so that nothing can reach a freed object.
void FinalizaBiblioteca();
