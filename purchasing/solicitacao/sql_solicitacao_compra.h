#pragma once
// The statements of the purchase request list and of the rules every request passes before it is
// written: the requests of a company in the chosen states, their writes, and the reads of the
// rule book (warehouse, blocking, rights, accounts, unit, purchase release, cost objects).

// The requests of :CODIGO_EMPRESA (0: every company) in the states whose switch is 'S'
// (:AGUARDANDO, :APROVADA, :NAO_APROVADA, :EM_COMPRA, :COMPRADA); DATA read to the day. Filter
// criteria and key conditions go after the "/*FILTRO*/" marker.
extern const char *const SqlSolicitacaoCompra;
// The insert, modify (process, authoriser and approval date left as stored) and delete of a
// request, by its old key.
extern const char *const SqlInsereSolicitacao;
extern const char *const SqlAlteraSolicitacao;
extern const char *const SqlExcluiSolicitacao;
// The attachments of a request (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO), deleted before it.
extern const char *const SqlExcluiAnexosSolicitacao;

// The write-off switch of the configuration.
extern const char *const SqlParametrosSolicitacao;
// The cost object and code of the employee whose user name is :USUARIO, ignoring case.
extern const char *const SqlFuncionario;
// The type of the latest blocking history row of :CODIGO_MATERIAL.
extern const char *const SqlMaterialBloqueado;
// The approval state stored for a request (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO).
extern const char *const SqlAprovacaoGravada;

// Whether the warehouse (:CODIGO_ALMOXARIFADO) of :CODIGO_EMPRESA holds a stock row of
// :CODIGO_MATERIAL (any material when 0): ATIVO of that row.
extern const char *const SqlValidaAlmoxarifado;
// Whether the user (:USUARIO) may request :CODIGO_MATERIAL in :CODIGO_ALMOXARIFADO; :TIPO 1 also
// refuses direct-application materials.
extern const char *const SqlMaterialAlmoxarifadoUsuario;
// The stock account of the material's group (:CODIGO_MATERIAL): through the group's own account
// (GRUPO.CONTA_CONTABIL) or, with :UTILIZA_GRUPO_CONTAS 1, the group's account of :CODIGO_EMPRESA
// or of the company it is a branch of.
extern const char *const SqlContaEstoqueGrupo;
extern const char *const SqlContaEstoqueGrupoEmpresa;
// The cost object of an active warehouse (:CODIGO_ALMOXARIFADO).
extern const char *const SqlObjetoCustoAlmoxarifado;
// The default purchase unit of :CODIGO_MATERIAL.
extern const char *const SqlUnidadeDefault;
// The server's date, the identification's CONFIRMA and COMPRA and the material's DATA_VISTO.
extern const char *const SqlLiberacaoCompra;
// The material's family and group with their names and whether the group is active.
extern const char *const SqlGrupoMaterial;
// Whether :CODIGO_EMPENHO names a ledger account of :CODIGO_EMPRESA (or of the company it is a
// branch of) without children: its POSSUI_CENTRO_CUSTO.
extern const char *const SqlCentroCustoConta;
// Whether the user (:USUARIO) may use :CODIGO_OBJETO_CUSTO.
extern const char *const SqlObjetoCustoUsuario;
// Whether :CODIGO_OBJETO_CUSTO is active and listed for the ledger account of :CODIGO_EMPENHO.
extern const char *const SqlObjetoCustoConta;
// Whether :CODIGO_EMPENHO is an active financial commitment account whose ledger account belongs
// to :CODIGO_EMPRESA (or the company it is a branch of) and has no children.
extern const char *const SqlEmpenhoValido;
// Whether the user may use :CODIGO_EMPRESA: orbeq.permissao_empresa.
extern const char *const SqlPermissaoEmpresa;
// An open maintenance work order (:SEQUENCIAL_ORDEM_SERVICO): its description.
extern const char *const SqlOrdemServicoAberta;
