/*
 * Reads one paragraph's id and text from columns 0 and 1.
 */
#include "data/tables/PrivacyCsvData.h"

PrivacyCsvData::PrivacyCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Content = cells.Text(1);
}
