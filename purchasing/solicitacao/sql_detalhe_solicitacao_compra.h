#pragma once
// The statements of the purchase request entry form: its searches, the checks of its code
// fields, the valid accounts of a material, the stock figures and the attachments.

// The configuration values the form reads.
extern const char *const SqlConfiguracao;
// Searches (TF_PesquisaGlobal; :WordSearch where a word search applies).
extern const char *const SqlPesquisaEmpresa;
extern const char *const SqlPesquisaMaterial;
extern const char *const SqlPesquisaAlmoxarifado;
extern const char *const SqlPesquisaFuncionario;
extern const char *const SqlPesquisaObjetoCusto;
extern const char *const SqlPesquisaObjetoCustoConta;
extern const char *const SqlPesquisaOrdemServico;
// The accounts valid for a material (:CODIGO_EMPRESA, :CODIGO_FAMILIA, :CODIGO_GRUPO,
// :CODIGO_MATERIAL, 0 for none), with MENSAGEM '0' or '1'; :CODIGO_EMPENHO 0 lists all of them,
// another code only that one. The search adds the word search on the description.
extern const char *const SqlContasValidas;
extern const char *const SqlPesquisaContasValidas;
// Whether the material exists in the warehouse for this user (:CODIGO_ALMOXARIFADO 0: any).
extern const char *const SqlMaterialAlmoxarifado;
// The user's right to request the material, whatever the warehouse.
extern const char *const SqlValidacaoMaterial;
// The material's names, default warehouse, identification, group state and lead time.
extern const char *const SqlPesquisaMaterialDados;
// The cost-object/account rows of the family and group (with :CODIGO_EMPENHO 0: any account).
extern const char *const SqlGrupoObjetoEmpenho;
// The account's cost-centre data for :CODIGO_EMPENHO and :CODIGO_EMPRESA.
extern const char *const SqlContaContabil;
// A commitment account and a cost object by code.
extern const char *const SqlEmpenho;
extern const char *const SqlObjetoCustoSolicitacao;
// The user's right to change the account.
extern const char *const SqlAlterarEmpenho;
// The stock figures of a material.
extern const char *const SqlDadosEstoque;
// The attachments of a request, their writes, and the insert of a new one.
extern const char *const SqlAnexos;
extern const char *const SqlAlteraAnexo;
extern const char *const SqlExcluiAnexo;
extern const char *const SqlInsereAnexo;
extern const char *const SqlTamanhoMaximoAnexo;
// The columns the list's modify statement writes of a stored request, locked until the save's
// transaction ends.
extern const char *const SqlSolicitacaoGravada;
