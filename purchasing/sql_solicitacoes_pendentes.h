#pragma once
// The statement of the pending requests of a material.

// The other pending requests of a material, by the configuration's write-off switch:
// with write-off, each request (once, only when the material has a stock row) with its quantity
// less what was written off up to the base day; without, each request no order of its own
// process has ordered the material of, except the request being entered.
extern const char *const SqlSolicitacoesPendentes;
