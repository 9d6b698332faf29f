-- Variant articles: CostoInsumoIndependiente, the article's component cost is
-- kept apart from its parent's (a variant gets 0 when its parent has none).
ALTER TABLE Quendaril ADD
    CostoInsumoIndependiente  bit  NULL DEFAULT (0)
GO
