# Two families; the reader stands below the page.
set(convert_families reader page)
