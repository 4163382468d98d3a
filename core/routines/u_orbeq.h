#pragma once
// The first library's database routines: lookups by key, the configuration row, sequences, the
// server's clock, user and company, the audit log, the IN-list table and the switching of marked
// SQL fragments. Every routine that reads the database uses a short-lived query of its own on the
// library's session "Data_Base" and frees it before returning.
#include "platform/db/datetime.h"
#include "platform/db/param.h"
#include "platform/db/variant.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace vex::platform {
class Dataset;
class Query;
} // namespace vex::platform

// The first column of the first row whose CampoChave equals Chave (bound as text; Null matches
// nothing), with the extra condition Condicao when given; Null when no row matches. Tabela, Campo
// and CampoChave must be plain names (Campo may list several, separated by commas).
vex::platform::Variant BuscaValor(const QString &Tabela, const QString &Campo,
                                  const QString &CampoChave, const QString &Condicao,
                                  const vex::platform::Variant &Chave);

// The same lookup with Chave bound with its own type. Returns one parameter per column of the
// first row, in column order, named after the column, holding its value as text (empty for
// Null); nullptr when no row matches.
std::unique_ptr<vex::platform::Params> BuscaValores(const QString &Tabela, const QString &Campo,
                                                    const QString &CampoChave,
                                                    const QString &Condicao,
                                                    const vex::platform::Variant &Chave);

// A column of the configuration row ORBEQ.CONFIG_ORBEQ; Null when the table has no row.
vex::platform::Variant ValorConfig(const QString &Coluna);

// The next value of a sequence named with its schema ("ORBEQ.SQ_NOTIFICACAO"). Any failure raises
// "Sequence <name> não existe!", with the server's own error as the technical detail.
double ProximoSequencial(const QString &Sequence);

// The server's date and time.
vex::platform::DateTime DataServidor();
// The session's database user.
QString UsuarioAtual();
// The current company of the server session, as an integer (0 when none is set).
vex::platform::Variant EmpresaAtual();
// The company's name in upper case; "<Todas>" for a code of 0 or less; empty when unknown.
QString NomeEmpresa(double Codigo);
// The logo of the current company, or nullptr when there is none or it cannot be read.
std::unique_ptr<QImage> LogotipoEmpresa();

// Every action is allowed on every form.
bool VerificaPermissao(const QString &Acao, const QString &Form);

// The audit switch: the list bases turn it on when one of their forms is created; nothing turns
// it off again.
void HabilitaAuditoria();
bool AuditoriaHabilitada();

// Writes an audit row when the configuration's "ativa_log_auditoria" is 0, the user is not
// "ORBEQ" and the audit switch is on. It never commits work of the caller: outside a transaction
// the row commits alone; inside one it joins it, and a failed write is undone and ignored.
void GravaLogAuditoria(const QString &Log, const QString &Acao, const QString &Form);

// True when the current record of the dataset holds a change.
bool DadosAlterados(vex::platform::Dataset *DataSet);

// The IN-list table: clear a key, then insert its values one by one.
void LimpaClausulaIn(int Chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other value (Null, Boolean, blob)
// raises "Tipo de dado inválido!" before the database is touched.
void InsereClausulaIn(int Chave, const vex::platform::Variant &Valor);

// Texto with every occurrence of De replaced by Para, left to right, never searching replaced text.
QString SubstituiTexto(const QString &Texto, const QString &De, const QString &Para);

// Switches the fragments named in Trechos on (Habilita) or off in the query's SQL. A fragment that
// is on lies between "/*N(I)*/" and "/*N(F)*/"; off, it is the comment "/*N(R) … N(R)*/" with its
// colons doubled, so that it holds no parameter. The query is closed by the change.
void HabilitaTrechoSQL(vex::platform::Query *&Query, const QStringList &Trechos, bool Habilita);

// A new query on the library's session with SQL as its only line, opened, stored in Query and
// returned; the caller frees it. When it fails to open it is freed and Query is left null.
vex::platform::Query *AbreQuery(vex::platform::Query *&Query, const QString &SQL);

// Makes the controls inside Container editable or not: edit boxes become read-only, the other
// input controls disabled; containers inside it are handled first.
void HabilitaControles(QWidget *Container, bool Habilita);

// The active flag of an export layout (0 when it does not exist).
double LayoutExportacaoAtivo(double IdLayout);
// The active flag of an entity (0 when it does not exist).
int EntidadeAtiva(double IdEntidade);

// The parameter lines the host left for this session, as NAME=VALUE lines joined by CR LF; the
// rows are deleted once read. Only the library's start-up calls it.
QString LeParametrosConexao();
