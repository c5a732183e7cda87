-- Opens the saved session in a new process, reports every control once the plug-ins have run,
-- and exports again.
local here = debug.getinfo (1, "S").source:match ("^@(.*/)")
local ardour = dofile (here .. "common.lua")
local config = dofile (arg[1])

ardour.open (config)
ardour.wait_for_latency (config)
ardour.settle ()

ardour.report_plugin_tracks (config, "REOPENED")

ardour.export (config, "second")
ardour.close ()
