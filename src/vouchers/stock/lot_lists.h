// Lot, series and position lists of a voucher line. A list is "|e1|e2|...|en|":
// a bar opens it and closes every element; the empty list is "". Readers trim
// the whole list, drop one leading bar, trim elements and compare them with
// letter case ignored, unless said otherwise below. Arrays hold the n elements
// at 0..n-1 and one more empty one (upper bound n); see
// session::Cuenta_Series_Y_Lotes, the shared splitter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vouchers::stock {

// The distinct closed elements, each after one blank ("|A7|b3|a7|" gives
// " A7 b3"); "" for a list without a bar. Empty elements are skipped.
std::string StrSerieLote(std::string& Serie_Lote);

// The splitter (session::Cuenta_Series_Y_Lotes).
void DescomponeSerieLote(std::string& Serie_Lote, std::vector<std::string>& arreglo);

// Splits a position list ("|R1*2|R2*1|") at the first "*" of each element into
// positions and quantities, and the lot list into ArrLote. A bare position
// without bars yields no position; an element without "*" is a position with
// an empty quantity.
void DescomponePosicionCantidadLote(std::string& Posicion_Lote, std::string& PIPELotes,
                                    std::vector<std::string>& ArrPosiciones, std::vector<std::string>& ArrCantidades,
                                    std::vector<std::string>& ArrLote);

// With SinConsolidar, the number of series elements (of lot elements when
// there are no series), empty and repeated ones included; otherwise the number
// of distinct non-empty series (lots when there are no series).
int32_t Cuenta_Series_Lotes(std::string& PipeSeries, std::string& PIPELotes, bool SinConsolidar);

// The lot standing at the first amount above zero; "" when none. Both lists
// are given back without their 255 marks.
std::string ExtraeSerieLoteConValor(std::string& Serie, std::string& Lote);

// The closed element at 1-based QuePosicion exactly as it lies between its
// bars (not trimmed); a bare value is a one-element list; "" out of range.
std::string ExtraeSerieLote(std::string& Serie_Lote, int16_t QuePosicion);

// The number of elements, empty ones included; 0 for "".
int32_t Cantidad_Series_Lotes(std::string& Pipes);

// "|" and the list from its second character on, with the 255 mark before
// every bar: "|A7|B3|" gives "|A7ÿ|B3ÿ|". The first character is always
// dropped ("A7|" gives "|7ÿ|").
std::string InsertaCHR255(std::string& iPipe);

// The 1-based position of the closed element equal to QueSerieLote (trimmed,
// letter case ignored); the number of closed elements plus one when absent;
// 0 for a list without a bar.
int32_t Busca_Lotes_Series(std::string& PipeSeriesLotes, std::string& QueSerieLote);

}  // namespace vouchers::stock
