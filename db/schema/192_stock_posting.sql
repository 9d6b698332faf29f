-- The day a purchase order's goods were received: the stock posting of the
-- purchase invoice or delivery note made from it records it once.
ALTER TABLE C_MV_CPTE ADD
    FechaRecepcion  datetime  NULL
GO
