// BrivPrint2: the report engine and the file dialog of the suite.
#pragma once

#include <string>

namespace platform::suite {

class MotorReportes {
public:
    std::string RutaReportes;  // folder of the report files
};

class DialogoArchivos {
public:
    std::string TituloDialogo;
    std::string FiltroArchivos;  // "Desc|*.ext|…"
    // Shows the open-file dialog through the operator seam: NombreArchivo gets
    // the chosen file, or "" with UsuarioCancelo True when the operator cancels.
    void MostrarAbrir();
    std::string NombreArchivo;
    bool UsuarioCancelo = false;
};

MotorReportes& gMotorReportes();
void LiberaMotorReportes();

}  // namespace platform::suite
