-- The accounting-entry numbers taken, one row per number: no two entries of
-- a month, period and record type share one. A number is taken inside the
-- transaction that writes its entry (or alone, by a caller that writes it
-- later), past the entries and the numbers taken before; TC, SUCURSAL,
-- NUMERO and LETRA name the voucher whose entry it numbers, when known.
CREATE TABLE MV_ASIENTOS_NUMEROS (
    PERIODO           smallint     NOT NULL,
    MES_OPERATIVO     smallint     NOT NULL,
    TIPO_REG          varchar(4)   NOT NULL,
    [NUMERO ASIENTO]  int          NOT NULL,
    TC                varchar(4)   NULL,
    SUCURSAL          char(4)      NULL,
    NUMERO            char(8)      NULL,
    LETRA             char(1)      NULL,
    CONSTRAINT PK_MV_ASIENTOS_NUMEROS PRIMARY KEY CLUSTERED (PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO])
)
GO

CREATE INDEX IX_MV_ASIENTOS_NUMEROS_Comprobante ON MV_ASIENTOS_NUMEROS (TC, SUCURSAL, NUMERO, LETRA)
GO
