#include "items/window/record_load_logic.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::UCase;

bool EsExentoLey(const std::string& procedencia) { return IEquals(procedencia, "EXENTO LEY"); }
bool EsProduccion(const std::string& procedencia) { return IEquals(procedencia, "PRODUCCION"); }

int IndiceSexo(const std::string& clave) {
    const std::string c = UCase(clave);
    if (c == "H" || c == "D") return 0;
    if (c == "M" || c == "I") return 1;
    if (c == "U") return 2;
    if (c == "J") return 3;
    if (c == "O") return 4;
    return 0;
}

std::vector<CandidatoImagen> CandidatosImagen(const std::string& carpeta, const std::string& codigo,
                                              bool tieneRutaImagen) {
    std::vector<CandidatoImagen> r;
    if (codigo.empty() || codigo.find('/') != std::string::npos || codigo.find('\\') != std::string::npos ||
        codigo.find("..") != std::string::npos)
        return r;
    std::string dir = carpeta;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    if (tieneRutaImagen) {
        r.push_back({dir + "thumbs4/" + codigo + ".bmp", true});
        r.push_back({dir + "thumbs4/" + codigo + ".jpg", true});
    }
    r.push_back({dir + codigo + ".bmp", false});
    r.push_back({dir + codigo + ".jpg", false});
    return r;
}

std::string BuscaArchivoSinMayusculas(const std::string& carpeta, const std::string& nombre) {
    std::string dir = carpeta;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const QDir d(QString::fromStdString(dir));
    const QString buscado = QString::fromStdString(nombre);
    if (d.exists()) {
        const QStringList archivos = d.entryList(QDir::Files);
        for (const QString& a : archivos)
            if (a == buscado) return dir + a.toStdString();
        for (const QString& a : archivos)
            if (a.compare(buscado, Qt::CaseInsensitive) == 0) return dir + a.toStdString();
    }
    return dir + nombre;
}

std::string CoeficienteInverso(const std::string& guardado, char separadorDecimal) {
    std::string texto = guardado;
    const ado::Currency valor = platform::suite::gUtilGeneral().ConvierteMoneda(texto);
    if (valor <= ado::Currency()) return {};
    return (ado::Currency::FromInt(1) / valor).Round(4).ToString(separadorDecimal);
}

}  // namespace items::ventana
