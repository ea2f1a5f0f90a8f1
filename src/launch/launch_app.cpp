// The launcher's screens live here.
