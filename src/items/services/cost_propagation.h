// Cost propagation: a changed cost carried to the articles that use the article
// as a component and follow their components' cost (ActualizaCosto = 1), with
// their cost class price and, when configured, their sale rows or draft rows;
// then one level further.
//
// All the writes of a call form one transaction on the main connection: a call
// made with none open opens, commits or rolls back its own; a call made inside
// an open one joins it, and its owner commits or rolls back. Draft rows reach
// the replication only after the commit (ReplicaBorradoresPendientes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/value.h"
#include "platform/util/nested_hold.h"

class QProgressBar;

namespace items {

// While one lives, the propagations keep what they read from one call to the
// next (settings, bills of materials, tasks, sale rows, drafts, list names,
// articles; an article whose cost a propagation wrote is read again before it
// is priced). Open one around several calls made in one transaction in which
// nothing else writes those tables; without one, each call keeps its own.
class SesionPropagacion : platform::util::Retencion {
public:
    SesionPropagacion();
};

// Runs the propagation for the article Codigo (not changed), pricing the
// components in the currency number Moneda. With NivelSuperior the progress
// bar (may be null) goes from 0 to 100 over the direct dependents and each
// dependent's own dependents are written as well. Errors go to the utility
// library's error dialog: retry runs the failing step again, ignore goes on,
// any other answer abandons the whole call. True when it ran to its end;
// false when abandoned, its own transaction then rolled back (a joined one is
// left for its owner to roll back).
bool ActualizaCostosDependientes(QProgressBar* PBActualizando, const std::string& Codigo,
                                 const std::string& Moneda, bool NivelSuperior);

// The minutes become minutes + seconds / 60 (four decimals); the result is
// that value / 60 (four decimals).
ado::Currency MinutosAHoras(ado::Currency& Minutos, const int16_t& Segundos);

// The sale price for a cost and a margin (percent): margin 0 gives the cost;
// a price with VAT of an article that is not exempt adds its rate (the
// configured "piva" when the article's is 0). Codigo comes back padded to 25.
ado::Currency ObtienePrecioVentaArticulo(std::string& Codigo, ado::Currency Costo, ado::Currency Utilidad,
                                         bool PrecioConIVA);

// The draft-row selections written inside the open transaction and not yet
// replicated (one per row written). The owner of the transaction replicates
// them after its commit (each row once, many rows per call to the targets),
// or drops them after a rollback.
const std::vector<std::string>& BorradoresPendientes();
void ReplicaBorradoresPendientes();
void DescartaBorradoresPendientes();

// Releases the price-lookup object the propagation keeps (it reads its
// settings when created); the next call creates a fresh one.
void LiberaTotalesPropagacion();

}  // namespace items
