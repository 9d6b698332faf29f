-- Perceptions the company charges on its sales as a perception agent: the
-- percentage, the taxed net a voucher must exceed before anything is charged,
-- and for an IVA perception CIVA_Excluir3 "1" when it is not to be added.
CREATE TABLE V_Ta_Percepcion (
    IdPercepcion       char(4)      NOT NULL,
    Descripcion        varchar(50)  NULL,
    Percepcion         money        NULL DEFAULT (0),
    MinimoNoImponible  money        NULL DEFAULT (0),
    CIVA_Excluir3      char(1)      NULL,
    CONSTRAINT PK_V_Ta_Percepcion PRIMARY KEY CLUSTERED (IdPercepcion)
)
GO
