// The price block of the item window as plain values: the field texts by the
// column they are bound to, the exempt box, and the price settings of group
// DATOS. The window hands its fields over through CamposPrecios; MapaCampos
// keeps them in memory.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace items::ventana {

class CamposPrecios {
public:
    virtual ~CamposPrecios() = default;
    // The text of the field bound to `columna` (letter case ignored); empty
    // when no field is bound to it.
    virtual std::string Texto(const std::string& columna) const = 0;
    // Writes the text of that field; a column no field is bound to is ignored.
    virtual void FijaTexto(const std::string& columna, const std::string& texto) = 0;
    // Puts back a text the field held before a step that was refused.
    virtual void RestauraTexto(const std::string& columna, const std::string& texto) { FijaTexto(columna, texto); }
    // The "Es Exento de IVA" box is checked (or grey).
    virtual bool Exento() const = 0;
    // The amount the stored article holds in that column, when the window
    // shows a stored article; nullopt for a new one or a column not read.
    virtual std::optional<ado::Currency> ImporteGuardado(const std::string& columna) const {
        (void)columna;
        return std::nullopt;
    }
};

// Fields held in memory, keyed by column without regard to letter case.
class MapaCampos : public CamposPrecios {
public:
    MapaCampos() = default;
    MapaCampos(std::initializer_list<std::pair<const std::string, std::string>> textos);
    std::string Texto(const std::string& columna) const override;
    void FijaTexto(const std::string& columna, const std::string& texto) override;
    bool Exento() const override { return exento; }
    std::optional<ado::Currency> ImporteGuardado(const std::string& columna) const override;
    // The stored amount of a column (an article as loaded).
    void FijaGuardado(const std::string& columna, const ado::Currency& importe);

    bool exento = false;

private:
    std::map<std::string, std::string> textos_;  // upper-case column
    std::map<std::string, ado::Currency> guardados_;
};

// The price settings the window reads from group DATOS when it opens or is
// cleared ("PIVA" at each use).
struct AjustesPrecios {
    std::string clasePrecioVenta;      // "ClasePrecioVenta", trimmed; empty: none
    std::string clasePrecioListaProv;  // "ClasePrecioListaProv", trimmed; empty: none
    int16_t clasePrecioCigarrillo = 0; // "CLASEPRECIOCIGARRILLO"; 0 turns its rule off
    bool clase2ConIva = false;         // "Clase2ConIVA" is SI
    bool maestroArticuloConIva = false;       // "MaestroArticuloConIva" is SI
    bool maestroArticuloCostoConIva = false;  // "MaestroArticuloCostoConIVA" is SI
    float cantidadDecimalesArticulos = 0;     // "CantidadDecimalesArticulos"
    ado::Currency piva;                       // "PIVA"

    // Reads every value from the configuration.
    static AjustesPrecios Lee();

    // The class number (1 to 8) of a class setting; 0 when it names none.
    static int NumeroClase(const std::string& clase);
};

// The columns of the price block: cost, internal taxes, VAT rate, general
// margin, and the price and margin of each class.
const std::vector<std::string>& ColumnasBloquePrecios();

// Text helpers of the price block, all in the station's number format.
// The amount value of a text (the utility library's reading; blank gives 0).
ado::Currency Importe(const std::string& texto);
// The amount of a field.
ado::Currency ImporteCampo(const CamposPrecios& campos, const std::string& columna);
// The plain text of an amount: the station's decimal sign, no grouping, no
// trailing zeros.
std::string TextoPlano(const ado::Currency& importe);
// The amount as the window writes derived prices: the article decimals, no
// thousands separators.
std::string TextoArticulo(const ado::Currency& importe, const AjustesPrecios& ajustes);
// The amount TextoArticulo writes, rounded as an amount (no text between).
ado::Currency RedondeoArticulo(const ado::Currency& importe, const AjustesPrecios& ajustes);
// The amount with `decimales` decimals (FmtMoneda's count, no thousands
// separators) when they hold it whole, else its plain text with every decimal
// it has: read back, the text gives the amount.
std::string TextoArticuloExacto(const ado::Currency& importe, int decimales);
// A stored amount in that form; a Null or Empty value gives "".
std::string TextoImporteGuardado(const ado::Value& valor, int decimales);
// A double brought to a four-decimal amount, halves to even.
ado::Currency AImporte(double valor);
// The VAT rate of the article: "TasaIVA" when above 0, else "PIVA"; 0 when
// exempt and `respetaExento`.
ado::Currency TasaArticulo(const CamposPrecios& campos, const AjustesPrecios& ajustes, bool respetaExento);

}  // namespace items::ventana
