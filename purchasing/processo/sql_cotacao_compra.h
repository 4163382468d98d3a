#pragma once
// The statements of the purchase process list: the list itself with its status derivation, the
// writes of its cached rows, the company choice and the portal parameters of a company.

// One row per process of a company (:codigo_empresa) opened in a period (:data_inicial,
// :data_final) whose status code is among the IN-list rows of key 99, newest quotation first.
extern const char *const SqlMaintable;
// The insert, modify and delete of a process row (update object of the list).
extern const char *const SqlInsereProcesso;
extern const char *const SqlAlteraProcesso;
extern const char *const SqlExcluiProcesso;
// The companies the session may use, shown as "(nn) name".
extern const char *const SqlEmpresa;
// The portal switches and addresses of a company (:CODIGO_EMPRESA).
extern const char *const SqlParametros;
