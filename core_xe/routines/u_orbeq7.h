#pragma once
// The database routines of the second and third libraries: lookups by key, the configuration row,
// sequences, the server's clock, user and company, the IN-list table and the change check of a
// dataset. Every routine that reads the database uses a short-lived query of its own on the
// library's connection (Global_Library.DBXConnection) and frees it before returning.
#include "platform/db/datetime.h"
#include "platform/db/param.h"
#include "platform/db/variant.h"

#include <QImage>
#include <QString>

#include <memory>

namespace vex::platform {
class Dataset;
} // namespace vex::platform

// The logo of the current company, or nullptr when there is no row, it is Null, or anything
// fails (never raises).
std::unique_ptr<QImage> LogotipoEmpresa();

// The connection's login user (not the application role it works as).
QString UsuarioAtual();

// The first column of the first row whose CampoChave equals Chave (bound with its own type), with
// the extra condition Condicao when given, as text in the process's formats ("" for Null); Null
// when no row matches. Tabela and CampoChave must be plain names, Campo one or several.
vex::platform::Variant BuscaValor(const QString &Tabela, const QString &Campo,
                                  const QString &CampoChave, const QString &Condicao,
                                  const vex::platform::Variant &Chave);

// The same lookup. Returns one parameter per column of the first row, in column order, named
// after the column, of its type, holding its value as text (empty for Null); nullptr when no row
// matches.
std::unique_ptr<vex::platform::Params> BuscaValores(const QString &Tabela, const QString &Campo,
                                                    const QString &CampoChave,
                                                    const QString &Condicao,
                                                    const vex::platform::Variant &Chave);

// A column of the configuration row ORBEQ.CONFIG_ORBEQ with its own type; Null when the table has
// no row. Coluna must be a plain name.
vex::platform::Variant ValorConfig(const QString &Coluna);

// The current company of the connection, as an integer (0 when none is set).
vex::platform::Variant EmpresaAtual();

// The next value of a sequence named with its schema ("ORBEQ.SQ_NOTIFICACAO"). Any failure raises
// "Sequence <name> não existe!", with the server's own error as the technical detail.
double ProximoSequencial(const QString &Sequence);

// The server's date and time.
vex::platform::DateTime DataServidor();

// True when the current record of the dataset holds a change.
bool DadosAlterados(vex::platform::Dataset *DataSet);

// The IN-list table: clear a key, then insert its values one by one. Numbers go to NUMERO, dates
// to DATA, texts to CARACTER, each bound with its own type; any other value (Null, Boolean, blob)
// raises "Tipo de dado inválido!" before the database is touched.
void LimpaClausulaIn(int Chave);
void InsereClausulaIn(int Chave, const vex::platform::Variant &Valor);
