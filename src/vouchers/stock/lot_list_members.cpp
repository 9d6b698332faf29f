// The voucher class's list members: the window-free list operations.
#include "vouchers/cmn_cptes.h"
#include "vouchers/stock/lot_lists.h"

namespace vouchers {

std::string ClsCmnCptes::StrSerieLote(std::string& Serie_Lote) const { return stock::StrSerieLote(Serie_Lote); }

// The array comes back with one empty element after those of the list, so a loop over the elements
// stops one short of size(): "|A7|B3|" leaves three entries.
void ClsCmnCptes::DescomponeSerieLote(std::string& Serie_Lote, std::vector<std::string>& arreglo) const {
    stock::DescomponeSerieLote(Serie_Lote, arreglo);
}

void ClsCmnCptes::DescomponePosicionCantidadLote(std::string& Posicion_Lote, std::string& PIPELotes,
                                                 std::vector<std::string>& ArrPosiciones,
                                                 std::vector<std::string>& ArrCantidades,
                                                 std::vector<std::string>& ArrLote) const {
    stock::DescomponePosicionCantidadLote(Posicion_Lote, PIPELotes, ArrPosiciones, ArrCantidades, ArrLote);
}

// SinConsolidar comes by reference but goes on as a copy, so the caller's flag stays as it was;
// the same holds for QuePosicion in ExtraeSerieLote.
int32_t ClsCmnCptes::Cuenta_Series_Lotes(std::string& PipeSeries, std::string& PIPELotes, bool& SinConsolidar) const {
    return stock::Cuenta_Series_Lotes(PipeSeries, PIPELotes, SinConsolidar);
}

// Although the member is const, both argument strings come back without their 255 marks; a caller
// that still needs the marked lists keeps copies.
std::string ClsCmnCptes::ExtraeSerieLoteConValor(std::string& Serie, std::string& Lote) const {
    return stock::ExtraeSerieLoteConValor(Serie, Lote);
}

std::string ClsCmnCptes::ExtraeSerieLote(std::string& Serie_Lote, int16_t& QuePosicion) const {
    return stock::ExtraeSerieLote(Serie_Lote, QuePosicion);
}

int32_t ClsCmnCptes::Cantidad_Series_Lotes(std::string& Pipes) const { return stock::Cantidad_Series_Lotes(Pipes); }

std::string ClsCmnCptes::InsertaCHR255(std::string& iPipe) const { return stock::InsertaCHR255(iPipe); }

// A result above the element count means not found, so a non-zero result alone does not prove a
// match.
int32_t ClsCmnCptes::Busca_Lotes_Series(std::string& PipeSeriesLotes, std::string& QueSerieLote) const {
    return stock::Busca_Lotes_Series(PipeSeriesLotes, QueSerieLote);
}

}  // namespace vouchers
