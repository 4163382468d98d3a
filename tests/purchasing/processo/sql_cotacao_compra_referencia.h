#pragma once
// The process list's statement as it first stood: the orders of the period read once into a
// shared set, each user joined from the dictionary view. The tests hold the list's statement to
// the rows and values it gives.
extern const char *const SqlMaintableReferencia;
