// Placeholder translation unit until the suite stand-in lands.
