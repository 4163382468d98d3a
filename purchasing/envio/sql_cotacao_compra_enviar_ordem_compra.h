#pragma once
// The statements of the sending form of a process's purchase orders and of its order report.

// The process's approved orders with their supplier and way of sending.
extern const char *const SqlFornecedoresEnvio;
// The senders: the process's default and the user's own addresses.
extern const char *const SqlRemetente;
// What one supplier's e-mail is made of: auto text, sender, company, maximum attachment size.
extern const char *const SqlDadosEmail;
// The parameters row of a company: whether it exists and its order auto text.
extern const char *const SqlParametrosEnvio;
// The purchasing addresses of a party.
extern const char *const SqlEntidadeEnvio;
// The attachments marked for suppliers of the process's requests.
extern const char *const SqlAnexosEnvio;
// Marks an order sent.
// The sent mark of one order as the database holds it.
extern const char *const SqlOrdemEnviada;
extern const char *const SqlMarcaEnviada;

// The report: one row per approved item of the orders of an IN-list key in the process.
extern const char *const SqlRelatorioOrdem;
// The requests an item serves.
extern const char *const SqlSolicitacaoOrdem;
// The company's special conditions of supply for an order's families and groups.
extern const char *const SqlCondicaoFE;
// The company's general conditions of supply.
extern const char *const SqlCondicaoF;
// A supplier's instalments in a process.
extern const char *const SqlPagamentoOrdem;
// The company, its buyer (the session's employee) and the web quotation link, for the e-mail tags.
extern const char *const SqlDadosEmpresaEnvio;
