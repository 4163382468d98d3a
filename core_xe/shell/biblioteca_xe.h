#pragma once
// What the second and third libraries share of their life inside the host: the hand-over of the
// host's connection text and the switch of the current company. Each library's main block and
// LibExit are its own (vexord_biblioteca.h, approval/vexalc_biblioteca.h).

#include <QObject>

#include <functional>
#include <vector>

// The main block's steps both libraries share: Global_Library (owned by the application object),
// then the library's own dialogs (criaDialogos, in their order), then the short date format
// "dd/mm/yyyy".
void InicializaShell(const std::function<void()> &criaDialogos);

// LibExit's steps both share: every form still open but the dialogs (with the forms it owns), then
// the dialogs (liberaDialogos, clearing each reference first), then Global_Library, which closes
// the connection, and whatever the application object still owns.
void FinalizaShell(const std::vector<const QObject *> &dialogos,
                   const std::function<void()> &liberaDialogos);

// DBSyncXE: takes the host's 8-bit connection text (UTF-8 when valid, else Latin-1) into
// Global_Library.DBXConnection and opens it with its set-up statements. A failure to connect or
// of a set-up statement raises to the host; the password never appears in an error.
void SincronizaConexao(const char *Texto);

// SetEmpresa: the current company of the connection's server session for every later statement.
// Raises to the host when the statement fails or the connection is not open yet.
void DefineEmpresa(double Empresa);
