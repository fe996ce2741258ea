#pragma once

class CsvTypeRegistry;

// Fills the table-name map with every table file the client knows and the row
// type it holds. Called once, when the map is first used.
void RegisterCsvTypes(CsvTypeRegistry& registry);
