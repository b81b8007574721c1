#pragma once

class COcxGrid;

// Sheet 0 of a grid: its rows as the table shows them.
class COcxSheet
{
public:
    explicit COcxSheet(COcxGrid* grid) : m_pGrid(grid) {}

    // Removes row (from 0) from the table; the model is the grid class's to change.
    void DeleteRow(int row);
    int NumberOfRows() const;

private:
    COcxGrid* m_pGrid;
};
