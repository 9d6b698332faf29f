// Price rounding (the configured step and decimals) and price policies found
// or created by their eight class values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ado/value.h"

namespace items {

// The rounding step ("RedondeoDecimalesArticulos") and the decimals prices keep
// ("CantidadDecimalesArticulos"), read once at start-up by LeeRedondeoArticulos;
// 0 until then.
extern float gRedondeo;
extern float gCantDecimalesArticulos;

// Reads the two settings of group DATOS (a blank or non-numeric text gives 0).
void LeeRedondeoArticulos();

// The amount rounded up to the configured step and then to the configured
// decimals; unchanged (decimals ignored too) when the step is not positive.
ado::Currency RedondeaPrecio(const ado::Currency& Importe);

// The next multiple of the step, then rounded half to even to `Decimales`
// when they are above 0.
ado::Currency RedondeoConDecimales(const ado::Currency& Importe, int16_t Decimales, float Paso);

// The smallest multiple of a positive step not below the amount (a multiple is
// kept). The remainder is taken toward zero, so a negative amount that is not a
// multiple goes one step above the next multiple toward zero (-7.30 by 1 gives
// -6). An amount whose distance to its nearest whole number equals the step is
// returned as it is.
ado::Currency RedondeoAMultiplo(const ado::Currency& Importe, float Paso);

// The amount rounded half to even to 0..4 decimals.
ado::Currency RedondeoPar(const ado::Currency& Importe, int Decimales);

// The code of the price policy of v_ta_politicaprecios whose CLASE1..CLASE8
// equal the eight values; when none does, a new policy is inserted under the
// next free code and with the values joined by "/" as description (cut to 50).
// A refused insert (another station took the code) is shown to the operator
// and gives an empty code; so does a table whose every code series is full.
// A highest code that does not read as a number raises vb::Error 13.
std::string BuscaPoliticaPrecios(const ado::Currency& v1, const ado::Currency& v2, const ado::Currency& v3,
                                 const ado::Currency& v4, const ado::Currency& v5, const ado::Currency& v6,
                                 const ado::Currency& v7, const ado::Currency& v8);

// The next free policy code, before padding: series blank (continued only),
// 1-9, A-Z, a-z; empty when every series is full.
std::string NuevoCodigoPolitica();

// The description of a new policy: the values in their shortest form joined by
// "/", cut to 50 characters.
std::string DescripcionPolitica(const ado::Currency (&Valores)[8]);

}  // namespace items
