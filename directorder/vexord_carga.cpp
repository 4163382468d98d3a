// The main block of libvexord.so, run when the host loads the library. This object is linked after
// every library the plug-in is built from, so that it runs once all their units have initialised.
#include "directorder/vexord_biblioteca.h"

namespace {

struct CargaBiblioteca {
    CargaBiblioteca() { InicializaBiblioteca(); }
} carga;

} // namespace
