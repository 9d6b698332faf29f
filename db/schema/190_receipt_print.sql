-- What a receipt or payment order prints from its own header: the retentions
-- suffered (Ganancias, IVA, IIBB, SUSS) and the discount granted, for vouchers
-- whose entry carries no ledger lines of them.
ALTER TABLE V_MV_CPTE ADD
    RetGan_Importe   money  NULL,
    RetIVA_importe   money  NULL,
    RETIBR_Importe   money  NULL,
    ImpDescuento1    money  NULL,
    retsuss_importe  money  NULL
GO
