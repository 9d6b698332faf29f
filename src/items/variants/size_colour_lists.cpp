/*
 * Fills the size, colour and sex combos, shows stored values on them and reads back what is to be
 * saved. A stored value without an entry is kept in a dynamic property of the combo itself, so the
 * combo shows its first entry while the save still gets the old value. The show functions set or
 * clear that property, the operator's pick clears it, and the read functions look at it before the
 * entry shown. The combos must be filled before a value is shown.
 */
#include "items/variants/size_colour_lists.h"

#include <QComboBox>

#include "database/db_dll.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/statement_builder.h"
#include "session/value_helpers.h"

namespace items::variantes {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// A stored value the list does not show, kept on the list until the operator
// picks an entry.
constexpr const char* kNoListado = "ValorNoListado";

struct EntradaSexo {
    const char* leyenda;
    const char* clave;
};
constexpr EntradaSexo kSexos[] = {
    {"H - HOMBRE", "H"}, {"M - MUJER", "M"}, {"U - UNISEX", "U"}, {"J - JUNIOR", "J"}, {"O - OTROS", "O"}};
constexpr EntradaSexo kLados[] = {{"D - DERECHA", "D"}, {"I - IZQUIERA", "I"}, {"U - UNICO / INDISTINTO", "U"}};

// The first row's VALOR of the key, in any group; nothing when there is none.
bool LeeLista(const std::string& clave, std::string& valor) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("select valor from ta_configuracion where clave=" + db.SQLTexto(clave),
                      rs);
    const bool hay = rs.State() == ado::adStateOpen && !rs.Eof();
    // A row whose VALOR is NULL counts as found with an empty text, unlike a missing row, which
    // leaves the list alone.
    if (hay) valor = rs("valor").GetValue().IsNull() ? std::string() : rs("valor").GetValue().AsText();
    db.CierraRecordset(rs);
    return hay;
}

void LlenaLista(QComboBox* lista, const std::string& clave, std::vector<std::string>& piezas) {
    std::string valor;
    if (!LeeLista(clave, valor)) return;
    std::vector<std::string> partes;
    session::DividirTexto(valor, ",", partes);
    piezas = partes;
    lista->clear();
    // The last piece stays in piezas but gets no entry; the others keep their positions, so the
    // index of a piece is also that of its entry. Writing i + 1 keeps the test right for an empty
    // vector, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < piezas.size(); ++i) lista->addItem(QString::fromStdString(piezas[i]));
}

// The entry shown; a stored value not listed (a NULL one too) is kept.
void Elige(QComboBox* lista, int indice, const ado::Value& guardado, bool listado) {
    // An index past the end falls back to the first entry, and an empty list gets -1. Setting the
    // index from code does not emit activated, so the value kept below is not wiped by it.
    lista->setCurrentIndex(indice < lista->count() ? indice : (lista->count() > 0 ? 0 : -1));
    if (listado)
        lista->setProperty(kNoListado, QVariant());
    else
        lista->setProperty(kNoListado, QString::fromStdString(
                                           guardado.IsNull() || guardado.IsEmpty() ? std::string() : guardado.AsText()));
}

}  // namespace

void CargaCombosTalleColor(QComboBox* dpdTalle, QComboBox* dpdColor, QComboBox* dpdSexo,
                           std::vector<std::string>& ListaTalles, std::vector<std::string>& ListaColores, bool Retail) {
    vb::RunStepsResumeNext({
        [&] { LlenaLista(dpdTalle, "TallesHabilitados", ListaTalles); },
        [&] { LlenaLista(dpdColor, "ColoresHabilitados", ListaColores); },
        [&] {
            // The sex list is not cleared before the entries are added, so a second call for the
            // same window would show them twice.
            const bool lados = !Retail && session::CfgSi("SincronizaPrecios", "DATOS");
            if (lados)
                for (const EntradaSexo& e : kLados) dpdSexo->addItem(e.leyenda, QString::fromLatin1(e.clave));
            else
                for (const EntradaSexo& e : kSexos) dpdSexo->addItem(e.leyenda, QString::fromLatin1(e.clave));
        },
        [&] {
            for (QComboBox* lista : {dpdTalle, dpdColor, dpdSexo}) {
                if (lista->count() > 0) lista->setCurrentIndex(0);
                lista->setProperty(kNoListado, QVariant());
                // The operator's pick replaces a value the list did not show.
                QObject::connect(lista, qOverload<int>(&QComboBox::activated), lista,
                                 [lista](int) { lista->setProperty(kNoListado, QVariant()); });
            }
        },
    });
}

void MuestraTalleOColor(QComboBox* Lista, const std::vector<std::string>& Piezas, const ado::Value& Guardado) {
    int k = -1;
    // With a single piece the list has no entries, so there is nothing to look for. With the
    // pieces S, M, L and an empty one, a stored "M" shows entry 1; "XL" shows the first entry and
    // is kept as not listed.
    if (Piezas.size() > 1 && !Guardado.IsNull() && !Guardado.IsEmpty())
        k = session::BuscaEnArreglo(Piezas, Guardado.AsText(), 0);
    // A piece the list does not show (the empty one past the last) is none.
    if (k >= Lista->count()) k = -1;
    Elige(Lista, k >= 0 ? k : 0, Guardado, k >= 0);
}

void MuestraSexo(QComboBox* Lista, const ado::Value& Guardado) {
    int k = -1;
    if (!Guardado.IsNull() && !Guardado.IsEmpty()) {
        // Trimmed for the comparison only; a key that is not found is kept as it was stored,
        // spaces included.
        const std::string clave = Trim(Guardado.AsText());
        for (int i = 0; i < Lista->count() && k < 0; ++i)
            if (IEquals(Lista->itemData(i).toString().toStdString(), clave)) k = i;
    }
    Elige(Lista, k >= 0 ? k : 0, Guardado, k >= 0);
}

// From here on the save takes the entry shown.
void OlvidaNoListado(QComboBox* Lista) { Lista->setProperty(kNoListado, QVariant()); }

std::string ValorTalleOColor(const QComboBox* Lista) {
    const QVariant v = Lista->property(kNoListado);
    // The test is isValid and not whether the text is empty: a stored NULL is kept as an empty
    // text and must come back empty, not as the first entry. The kept value is returned untrimmed.
    return v.isValid() ? v.toString().toStdString() : Trim(Lista->currentText().toStdString());
}

std::string ClaveSexoElegida(const QComboBox* Lista) {
    const QVariant v = Lista->property(kNoListado);
    // The entry's key is returned, not its caption: "H" for "H - HOMBRE". With no current entry
    // the data is invalid and gives an empty text.
    return v.isValid() ? v.toString().toStdString() : Trim(Lista->currentData().toString().toStdString());
}

}  // namespace items::variantes
