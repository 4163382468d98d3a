#pragma once
// The statements of the quotation request and of the invitations.

// The company, its buyer (the employee whose login is the session's user) and the message
// templates of the company's parameters row; no row for a user who is not an employee.
extern const char *const SqlDadosEmpresa;
// One line per material of the process for a participant, with the company, supplier and
// delivery blocks of the printed request.
extern const char *const SqlProposta;
// The supplier's way of receiving quotation requests becomes printed ('F').
extern const char *const SqlFormaEnvioImpresso;
