#pragma once
// The statements of the direct order item editor, of the checks of an item before it is stored,
// and of the cost-line editor of a direct-application item.

// ---- items
// The material of an item with its unit and BRC type (0 and '-' without one), among the materials
// the search offers.
extern const char *const SqlMaterialItem;
// The same for a direct-application item: bought directly or by either form, and allowed to the
// session user for direct purchases.
extern const char *const SqlMaterialItemAplicacao;
// The material search (no value pasted: the user is the session's).
extern const char *const SqlPesquisaMaterial;
extern const char *const SqlPesquisaMaterialAplicacao;
// The distribution tables.
extern const char *const SqlPesquisaTabelaRateio;
// The stored item :ID, locked, with its columns as the order editor's items read them.
extern const char *const SqlItemGravado;

// ---- checks before an item is stored
extern const char *const SqlHomologacaoFornecedor;
extern const char *const SqlTipoMaterialHomologado;
// NVL(ATIVAR_ALCADAS_COMPRAS, 0) of :CODIGO_EMPRESA.
extern const char *const SqlAlcadasAtivas;
// The first stored item of the order of :TIPO_APLICACAO with its family and group.
extern const char *const SqlPrimeiroItemIncluido;
// The family and group of :CODIGO_MATERIAL with their names.
extern const char *const SqlFamiliaGrupoMaterial;
// A stock rule of :CODIGO_EMPRESA for :CODIGO_FAMILIA/:CODIGO_GRUPO, and the number of distinct
// rules of that group and of :FAMILIA_PRIMEIRO/:GRUPO_PRIMEIRO together.
extern const char *const SqlRegraGrupoExiste;
extern const char *const SqlRegrasGrupo;
// The same for the cost objects :CODIGO_OBJETO_CUSTO and :OBJETO_PRIMEIRO.
extern const char *const SqlRegraCustoExiste;
extern const char *const SqlRegrasCusto;

// ---- cost lines of an item
extern const char *const SqlDistribuicaoItem;
extern const char *const SqlTotalDistribuicao;
extern const char *const SqlPrimeiraDistribuicao;
// The server's sum of the item's lines, as a number and as text with ',' for decimals and '.'
// for thousands whatever the server's locale.
extern const char *const SqlSomaDistribuicao;
extern const char *const SqlExcluiDistribuicao;
// The stored cost line :ID, locked.
extern const char *const SqlLinhaGravada;
extern const char *const SqlGeraDistribuicao;

// ---- the account and cost object of a line
extern const char *const SqlContaContabil;
extern const char *const SqlContaGrupoMaterial;
extern const char *const SqlContaUnificada;
extern const char *const SqlEmpenhoFuncionario;
extern const char *const SqlObjetoPermitido;
// Searches: %1 stands for a number read from the database (material, company or ledger
// account), never for typed text.
extern const char *const SqlPesquisaContaGrupoMaterial;
extern const char *const SqlPesquisaContaUnificada;
extern const char *const SqlPesquisaEmpenhoFuncionario;
extern const char *const SqlPesquisaObjetoConta;
extern const char *const SqlPesquisaObjetoAtivo;
