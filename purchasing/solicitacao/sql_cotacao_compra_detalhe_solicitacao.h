#pragma once
// The statements of the request picker of the purchase process detail form: the lists it offers
// and what attaching a request checks and calls.
#include <QString>

// The companies the session may use, under "(0) <Todas>".
extern const char *const SqlEmpresaSolicitacoes;
// The families and groups that hold a pickable request (:EMPRESA, :ESTOQUE, :APLICACAO_DIRETA).
extern const char *const SqlFamiliaGrupo;
// The families and groups of the requests of a filtered list; %1 is that list.
extern const char *const SqlFamiliaGrupoFiltrada;
// The pickable requests of the family and group (:CODIGO_FAMILIA, :CODIGO_GRUPO, 0 for any), the
// stock and the direct-application ones joined.
QString SqlSolicitacaoPendente();

// The approval-levels and traceability switches of the company (:codigo_empresa).
extern const char *const SqlAtivarAlcadas;
// What the process holds now: its materials and how many are tracked; its participants.
extern const char *const SqlItensProcesso;
extern const char *const SqlParticipantes;
// The keys of the first request of the candidate's type in the process.
extern const char *const SqlDadosPrimeiroItemIncluido;

// The key conditions of the stock rules (family and group) and of the direct-application rules
// (cost object); %1 is the suffix of their parameters.
extern const char *const CondicaoRegraGrupo;
extern const char *const CondicaoRegraCusto;
// The levels of one rule of the company's rule set in `tabela`, keyed by `condicao`, whose
// parameters carry `sufixo`.
QString Regra(const char *tabela, const char *condicao, const QString &sufixo);
// Two rules (%1, %2) as one list of distinct level combinations: more than one row means they
// differ.
extern const char *const SqlComparaRegra;

// The suppliers with a valid contract for the material not yet in the quotation.
extern const char *const SqlContratoDisponivel;
// The participant places still free in the quotation (five at most).
extern const char *const SqlVagas;
// The homologation's row of the material type for a supplier's homologation.
extern const char *const SqlTipoMaterialHomologado;
// Attaches the request, its material's quotation rows and, when asked, the contract suppliers to
// the process, all in one call on the server.
extern const char *const SqlIncluiSolicitacao;
// A supplier, with its name, when it does not take part in a quotation.
extern const char *const SqlFornecedorForaCotacao;
