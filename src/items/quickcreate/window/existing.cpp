// An article that already exists, shown in the quick-creation window, and
// the picture of a file.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_box.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/quick_save.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/file_helpers.h"

namespace items::altarapida {

using platform::suite::gUtilGeneral;
using platform::text::Trim;

namespace {
char Sep() { return platform::RegionalEstacion().separadorDecimal; }
// An amount read from a row, as the window shows it.
std::string TextoImporte(const ado::Value& v) {
    // A null or empty amount gives an empty text, not a zero.
    if (v.IsNull() || v.IsEmpty()) return {};
    return v.ToCurrency().ToString(Sep());
}
}  // namespace

// Fills the window from the row rsArticulo stands on. A `return` inside a step ends that step
// only, and later steps read fields and state that earlier ones set, so their order matters.
void FrmArtAlta::AsignarDatos() {
    database::DB_Dll& db = database::gDBPrincipal();
    ado::Recordset& rs = rsArticulo;
    vb::RunStepsResumeNext({
        // 1.-2.
        [&] { e_.ClaseVenta = quickcreate::ClaseVentaDe(session::Cfg("ClasePrecioVenta")); },
        [&] { e_.ArticuloExiste = true; },
        // 3.-5. The row as shown, for the save's check of other stations' changes.
        [&] {
            FilaCargada = database::LeeFila(rs);
            // FilasDeLista on the next line takes this code, so it must be set first.
            CodigoCargado = gUtilGeneral().AnchoFijo(gUtilGeneral().ValorNoNulo(rs("IdArticulo")).AsText(), 25);
            FilasListaCargadas = FilasDeLista(CodigoCargado);
        },
        [&] { LlenarCampos(txtFields, rs); },
        [&] { PonCampo("Descripcion", gUtilGeneral().ValorNoNulo(rs("Descripcion")).AsText()); },
        [&] {
            for (QCheckBox* c : ChkFields) {
                // Null and empty are tested before the conversion and leave the box unchecked.
                const ado::Value v = rs(DataFieldDe(c)).GetValue();
                c->setChecked(!v.IsNull() && !v.IsEmpty() && session::TextoABooleano(v.AsText(), false));
            }
        },
        // 6.-8.
        [&] { Proceso("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"); },
        [&] { CodArtNuevo = TextoCampo("IdArticulo"); },
        [&] { pIdLista = session::Cfg("Zelt_ListaPR"); },
        // 9. The reference price: the sale list's row, else the article's own.
        [&] {
            // ClaseVenta comes from the first step; with "2" the column is "precio2", in the
            // article's row and in the list's alike.
            const std::string columna = "precio" + e_.ClaseVenta;
            if (Trim(pIdLista).empty()) {
                PonCampo("Precio", TextoImporte(rs(columna).GetValue()));
                return;
            }
            ado::Recordset lista;
            db.AbrirRecordset(
                "select " + columna + ", CONIVA from Tormiral where tipolista = 'V' and idlista = " +
                    db.SQLTexto(gUtilGeneral().AnchoFijo(Trim(pIdLista), 4)) +
                    " and idarticulo = " + db.SQLTexto(gUtilGeneral().AnchoFijo(CodArtNuevo, 25)),
                lista);
            // An article without a row in the list leaves the price field as the steps before left
            // it.
            if (lista.IsNothing() || lista.State() != ado::adStateOpen || lista.Eof()) return;
            // The row keeps its price in the form it declares; the window
            // shows it in its own.
            const ado::Value v = lista(columna).GetValue();
            // A row that exists but has no price blanks the field, unlike a missing row.
            if (v.IsNull() || v.IsEmpty()) {
                PonCampo("Precio", "");
                return;
            }
            // With ChkFields[0] checked both flags are false, whatever CONIVA and e_.PreciosConIva
            // say, so the two forms agree. TasaAqui applies the PIVA fallback itself, since the
            // step that writes it to the field comes later.
            const ado::Currency shown = quickcreate::PrecioEnFormaIva(
                v.ToCurrency(), quickcreate::ListaConIva(lista("CONIVA").GetValue()) && !ChkFields.at(0)->isChecked(),
                PreciosConIvaAqui(), TasaAqui());
            PonCampo("Precio", shown.ToString(Sep()));
        },
        // 10.-12.
        [&] {
            const ado::Currency tasa = ventana::Importe(TextoCampo("TasaIVA"));
            // A rate of zero counts as not given: with 0 in the row and a PIVA of 21, the window
            // works with 21 and shows it.
            e_.TasaIvaActual = tasa == ado::Currency() ? ventana::Importe(session::Cfg("PIVA")) : tasa;
            PonCampo("TasaIVA", e_.TasaIvaActual.ToString(Sep()));
        },
        [&] { e_.PrecioAnterior = ventana::Importe(TextoCampo("Precio")); },
        [&] { e_.CostoAnterior = ventana::Importe(TextoCampo("Costo")); },
        [&] { RecalcularPrecio("Precio", e_.PrecioAnterior.ToString(Sep()), false); },
        // 13. The picture: the largest thumbnail of a stored picture, else the
        // picture named after the code in the picture folder.
        [&] {
            const std::string f = imagenes::CarpetaEnDisco(e_.RutaImagenes);
            const std::string codigo = Trim(gUtilGeneral().ValorNoNulo(rs("IdArticulo")).AsText());
            const bool tieneRuta = !Trim(gUtilGeneral().ValorNoNulo(rs("RutaImagen")).AsText()).empty();
            if (!tieneRuta) imglogo = QImage();
            // The first candidate whose file exists wins, so the order in which CandidatosImagen
            // gives them is the preference.
            for (const imagenes::CandidatoImagen& c : imagenes::CandidatosImagen(f, codigo, tieneRuta)) {
                if (!session::ExisteArchivo(c.ruta)) continue;
                AsignarFoto(c.ruta);
                // Only a full picture's path goes into the field; a thumbnail is shown without
                // being entered as the article's picture.
                if (!c.miniatura) PonCampo("RutaImagen", c.ruta);
                return;
            }
            imglogo = QImage();
            PicLogo->Cls();
        },
        // 14. The offers for its bar code.
        [&] {
            // `e` and `m` only receive what the call hands back; nothing here reads them.
            bool e = false;
            std::string m;
            ObtenerDescMaestra2025(Trim(gUtilGeneral().ValorNoNulo(rs("codigobarra")).AsText()), e, m, true);
        },
    });
}

void FrmArtAlta::MuestraArticulo() {
    vb::ResumeNext([&] { AsignarDatos(); });
    vb::ResumeNext([&] { VerRelacion(); });
    vb::ResumeNext([&] { CopiaDescripciones(); });
    // Taken last, so that what the three steps wrote counts as the starting point. Taken earlier,
    // Cambiado would report the window's own filling as changes.
    Mostrado = EstadoVisible();
}

std::map<std::string, std::string> FrmArtAlta::EstadoVisible() const {
    std::map<std::string, std::string> m;
    // The prefix keeps apart a text field, a description box and a check box on the same column:
    // "Activo" gives "activo", "desc:activo" or "chk:activo".
    auto clave = [](const std::string& prefijo, QWidget* w) {
        return prefijo + QString::fromStdString(DataFieldDe(w)).toLower().toStdString();
    };
    for (QWidget* c : txtFields) m[clave("", c)] = TextoControl(c);
    for (QLineEdit* d : TxtDesc) m[clave("desc:", d)] = d->text().toStdString();
    for (QCheckBox* c : ChkFields) m[clave("chk:", c)] = c->isChecked() ? "1" : "0";
    return m;
}

// Takes a key as EstadoVisible builds it, prefix included, in upper or lower case. All controls
// are read again on each call.
bool FrmArtAlta::Cambiado(const std::string& clave) const {
    const std::string k = QString::fromStdString(clave).toLower().toStdString();
    const std::map<std::string, std::string> ahora = EstadoVisible();
    const auto a = ahora.find(k);
    const auto b = Mostrado.find(k);
    // A key absent on either side counts as an empty text, so an unknown key compares empty with
    // empty.
    const std::string antes = b == Mostrado.end() ? std::string() : b->second;
    const std::string despues = a == ahora.end() ? std::string() : a->second;
    return quickcreate::CampoCambiado(k, antes, despues);
}

bool FrmArtAlta::PreciosConIvaAqui() const {
    // The size test comes first because ChkFields may be empty; a checked first box overrides the
    // general setting.
    return e_.PreciosConIva && !(ChkFields.size() > 0 && ChkFields[0]->isChecked());
}

ado::Currency FrmArtAlta::TasaAqui() const {
    const ado::Currency tasa = ventana::Importe(TextoCampo("TasaIVA"));
    // Reads the field as it stands now, not e_.TasaIvaActual, so a rate just typed counts at once;
    // zero falls back to PIVA.
    return tasa == ado::Currency() ? ventana::Importe(session::Cfg("PIVA")) : tasa;
}

void FrmArtAlta::AsignarFoto(const std::string& Imagen) {
    // A file that cannot be opened brings no message, only the tooltip and an empty picture; one
    // that opens but holds no image does bring a message.
    if (!session::PuedeAbrirArchivo(Imagen)) {
        imglogoToolTip = "No existe el archivo...";
        imglogo = QImage();
        PicLogo->Cls();
        return;
    }
    const QImage imagen = imagenes::LeeCualquierImagen(Imagen);
    if (imagen.isNull()) {
        platform::ui::MsgBox("El archivo no contiene una imagen valida: " + Imagen, platform::ui::vbCritical,
                             "Aviso al operador!!!");
        imglogo = QImage();
        return;
    }
    // Assigned only after decoding succeeded, and before Escalar_Imagen, which works on imglogo.
    imglogo = imagen;
    imagenes::Escalar_Imagen(imglogo, *PicLogo);
    imglogoToolTip = Imagen;
}

}  // namespace items::altarapida
